H00 SPS format version num.     SPS001,01.10.90(Shell EP 90-2935);              
H01 Description of survey area  NORTH SEA BLOCK 16/7;                           
H02 Date of survey              MARCH 2024;                                     
H021Post-plot date of issue     Tuesday 05 March 2024 - 02:15pm;                
H022Tape/disk identifier        PREPLOT;                                        
H03 Client                      CLIENT;                                         
H04 Geophysical contractor      CONTRACTOR;                                     
H05 Positioning contractor      POSITIONING;                                    
H06 Pos. proc. contractor       PROCESSING;                                     
H07 Field computer system(s)    NONE;                                           
H08 Coordinate location         CENTRE OF SOURCE;                               
H09 Offset from coord. location None;                                           
H10 Clock time w.r.t. GMT       GMT;                                            
H11 Spare                       ;                                               
H12 Geodetic datum, spheroid    WGS 84      WGS 84       6378137.000 298.2572236
H13 Spare                       ;                                               
H14 Geodetic datum parameters      0.000   0.000   0.000 0.000 0.000 0.000 0.000
H15 Spare                       ;                                               
H16 Spare                       ;                                               
H17 Vertical datum description  MEAN SEA LEVEL;                                 
H26 Survey datum from the project;                                              
H18 Projection type             001 UTM North;                                  
H19 Projection zone             31N;                                            
H20 Description of grid units   Metres                                          
H201Factor to metre                 1.00000000                                  
H220Long. of central meridian   0030000.000E                                    
H231Grid origin (lat, lon)      0000000.000N0030000.000E                        
H232Grid coord. at origin (E, N)  500000.00E       0.00N                        
H241Scale factor                0.9996000000                                    
H242Lat., long. scale factor    0000000.000N0030000.000E                        
H26 End of header                                                               
